-- Per member with toys overdue on :today (an ISO date), the days those toys are overdue, added
-- up.
select MemNum, sum(cast(julianday(:today) - julianday(substr(DueBack, 1, 10)) as integer))
           as DaysOverdue
from ToyLoan
where substr(DueBack, 1, 10) < :today
group by MemNum
order by MemNum
