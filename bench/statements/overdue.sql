-- The toys overdue (summary?list=Overdue): this month's calendar and the loans overdue.
-- The days marked on the calendar (activedays.sql).
select Day from (
    select substr(Borrowed, 1, 10) as Day from History
    union select substr(Returned, 1, 10) from History
    union select substr(Borrowed, 1, 10) from ToyLoan
    union select substr(DateAcquired, 1, 10) from Toys
    union select substr(DateWrittenOff, 1, 10) from Toys
    union select substr(Joined, 1, 10) from Members
    union select substr(DateLeft, 1, 10) from Members
) Days
where Day >= :monthFirst and Day <= :monthLast
order by Day;
-- The loans overdue (overdue.sql).
select ToyLoan.ToyNum, ToyLoan.DueBack, ToyLoan.Borrowed,
       coalesce(Toys.UserToyNum, trim(ToyLoan.ToyNum)) as UserToyNum, Toys.Oid, Toys.Name,
       ToyLoan.MemNum, Members.Name as MemberName
from ToyLoan
left outer join Toys on Toys.ToyNum = ToyLoan.ToyNum
left outer join Members on Members.MemNum = ToyLoan.MemNum
where substr(ToyLoan.DueBack, 1, 10) < :today
order by ToyLoan.DueBack, ToyLoan.ToyNum;
