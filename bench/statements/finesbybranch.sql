-- Statistics > Fines collected, Ok: the last year by week.
.statement finesbybranch_2 ?1=yearAgo ?2=tomorrow
