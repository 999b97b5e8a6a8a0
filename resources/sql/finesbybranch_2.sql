-- Fines paid per day returned, branch and currency from the first day to before the day after
-- the last, in ascending order of day (the table by period relies on it). Loans without a fine
-- add nothing and are passed over. Parameters: the first day, the day after the last.
select Returned as Day, Branch, FinePaidCur as Currency, sum(FinePaid) as Number
from History
where Returned >= ? and Returned < ? and FinePaid <> 0
group by Returned, Branch, FinePaidCur
order by Returned, Branch, FinePaidCur
