-- This week's summary (the week's link on the calendar): the calendar of the month its Monday
-- falls in, and the week's toys and members.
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
where Day >= :weekMonthFirst and Day <= :weekMonthLast
order by Day;
-- The toys bought and members who joined (dailyevents.sql).
select 'T' as Kind, Oid, UserToyNum, NumTimesBorrowed as MemNum, Name, DateAcquired as itemDate
from Toys
where substr(DateAcquired, 1, 10) >= :weekFirst and substr(DateAcquired, 1, 10) <= :weekLast
union all
select 'M', Oid, Title, MemNum, Name, Joined
from Members
where substr(Joined, 1, 10) >= :weekFirst and substr(Joined, 1, 10) <= :weekLast
order by itemDate, Kind, UserToyNum;
