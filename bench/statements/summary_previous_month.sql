-- Last month's summary (the "<" link under the month's calendar): that month's calendar and
-- its toys and members.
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
where Day >= :previousMonthFirst and Day <= :previousMonthLast
order by Day;
-- The toys bought and members who joined (dailyevents.sql).
select 'T' as Kind, Oid, UserToyNum, NumTimesBorrowed as MemNum, Name, DateAcquired as itemDate
from Toys
where substr(DateAcquired, 1, 10) >= :previousMonthFirst and substr(DateAcquired, 1, 10) <= :previousMonthLast
union all
select 'M', Oid, Title, MemNum, Name, Joined
from Members
where substr(Joined, 1, 10) >= :previousMonthFirst and substr(Joined, 1, 10) <= :previousMonthLast
order by itemDate, Kind, UserToyNum;
