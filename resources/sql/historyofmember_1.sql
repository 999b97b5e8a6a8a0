-- Every returned loan of one member, newest first. A toy's name is given only when the toy that
-- now holds the number was acquired by the day of the loan; otherwise it is another toy's.
select History.Oid, History.ToyNum, History.Borrowed, History.Returned, History.DaysOverdue,
       case when substr(Toys.DateAcquired, 1, 10) <= substr(History.Borrowed, 1, 10)
            then Toys.Name end as ToyName
from History
left outer join Toys on Toys.ToyNum = History.ToyNum
where History.MemNum = ?
order by History.Borrowed desc, History.ToyNum
