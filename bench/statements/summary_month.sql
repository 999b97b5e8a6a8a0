-- This month's summary (summary, and the month's link on its calendar): the month's calendar
-- and the month's toys and members.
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
-- The toys bought and members who joined (dailyevents.sql).
select 'T' as Kind, Oid, UserToyNum, NumTimesBorrowed as MemNum, Name, DateAcquired as itemDate
from Toys
where substr(DateAcquired, 1, 10) >= :monthFirst and substr(DateAcquired, 1, 10) <= :monthLast
union all
select 'M', Oid, Title, MemNum, Name, Joined
from Members
where substr(Joined, 1, 10) >= :monthFirst and substr(Joined, 1, 10) <= :monthLast
order by itemDate, Kind, UserToyNum;
