-- The welcome page (mnuHome): its four clouds, counted afresh each time it is shown.
-- Toys in stock per category (activetoyspercategory.sql).
select substr(ToyNum, 1, 3) as Category, count(*) as NumToys
from Toys
where coalesce(WrittenOff, 0) = 0
group by substr(ToyNum, 1, 3)
order by 1;
-- Returned loans per year (counthistoryperyear.sql).
select substr(Borrowed, 1, 4) as Year, count(*) as NumLoans
from History
group by substr(Borrowed, 1, 4)
order by 1;
-- Members per branch (membersperbranch.sql).
select case when coalesce(trim(Branch), '') = '' then 'Base' else Branch end as Branch,
       count(*) as NumMembers
from Members
group by case when coalesce(trim(Branch), '') = '' then 'Base' else Branch end
order by 1;
-- Members with toys overdue (memberswitholdestoverduetoys.sql).
select MemNum, sum(cast(julianday(:today) - julianday(substr(DueBack, 1, 10)) as integer))
           as DaysOverdue
from ToyLoan
where substr(DueBack, 1, 10) < :today
group by MemNum
order by MemNum;
