-- The loans borrowed or returned on one day: from the day to before the day after (the two
-- parameters), so that a stored time of day still counts on its day; newest borrowing first.
with Chosen (FirstDay, DayAfter) as (select ?, ?)
select History.Oid, History.ToyNum, History.Borrowed, History.Returned, History.DaysOverdue,
       case when substr(Toys.DateAcquired, 1, 10) <= substr(History.Borrowed, 1, 10)
            then Toys.Name end as ToyName
from Chosen, History
left outer join Toys on Toys.ToyNum = History.ToyNum
where (History.Borrowed >= Chosen.FirstDay and History.Borrowed < Chosen.DayAfter)
   or (History.Returned >= Chosen.FirstDay and History.Returned < Chosen.DayAfter)
order by History.Borrowed desc
