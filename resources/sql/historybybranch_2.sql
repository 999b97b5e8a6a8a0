-- Loans per day borrowed and branch from the first day to before the day after the last, in
-- ascending order of day (the table by period relies on it). Parameters: the first day, the
-- day after the last.
select Borrowed as Day, Branch, count(*) as Number
from History
where Borrowed >= ? and Borrowed < ?
group by Borrowed, Branch
order by Borrowed, Branch
