-- Statistics > Visits, Ok: the last year by week.
.statement visitsbybranch_2 ?1=yearAgo ?2=tomorrow
