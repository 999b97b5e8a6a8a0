-- Statistics > History (toys borrowed), Ok: the last year by week.
.statement historybybranch_2 ?1=yearAgo ?2=tomorrow
