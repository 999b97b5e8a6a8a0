-- The year's calendar (calendarYear): the year's marked days and the years that have any.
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
where Day >= :yearFirst and Day <= :yearLast
order by Day;
-- The years with a marked day (activeyears.sql).
select distinct substr(Day, 1, 4) as Year from (
    select Borrowed as Day from History
    union select Returned from History
    union select Borrowed from ToyLoan
    union select DateAcquired from Toys
    union select DateWrittenOff from Toys
    union select Joined from Members
    union select DateLeft from Members
) Days
where Day >= '1900-01-01'
order by 1;
