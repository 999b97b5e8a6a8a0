-- The returned loans of one member borrowed on or after a day (the day the member joined: loans
-- of an earlier holder of the number are left out), newest first. A toy's name is given only
-- when the toy that now holds the number was acquired by the day of the loan.
select History.Oid, History.ToyNum, History.Borrowed, History.Returned, History.DaysOverdue,
       case when substr(Toys.DateAcquired, 1, 10) <= substr(History.Borrowed, 1, 10)
            then Toys.Name end as ToyName
from History
left outer join Toys on Toys.ToyNum = History.ToyNum
where History.MemNum = ? and History.Borrowed >= ?
order by History.Borrowed desc, History.ToyNum
