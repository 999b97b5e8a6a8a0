-- Visits per day and branch from the first day to before the day after the last, in ascending
-- order of day (the table by period relies on it). Parameters: the first day, the day after
-- the last.
select VisitDate as Day, Branch, count(*) as Number
from Visit
where VisitDate >= ? and VisitDate < ?
group by VisitDate, Branch
order by VisitDate, Branch
