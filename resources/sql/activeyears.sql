-- The years that hold an active day (as the calendar marks them: a loan went out or came back,
-- a toy was bought or written off, a member joined or left); each once, ascending. Zero dates
-- (no date) are left out. Found with a few searches of each date's index: the first and last
-- dates give the span of years, and each year of the span is kept when any index has a date in
-- it. Dates are the values from 1900 on that begin with a digit.
with recursive
Bounds(First, Last) as (
    select min(Day), max(Day) from (
        select min(Borrowed) as Day from History where Borrowed >= '1900-01-01' and Borrowed < ':'
        union all select max(Borrowed) from History where Borrowed >= '1900-01-01' and Borrowed < ':'
        union all select min(Returned) from History where Returned >= '1900-01-01' and Returned < ':'
        union all select max(Returned) from History where Returned >= '1900-01-01' and Returned < ':'
        union all select min(Borrowed) from ToyLoan where Borrowed >= '1900-01-01' and Borrowed < ':'
        union all select max(Borrowed) from ToyLoan where Borrowed >= '1900-01-01' and Borrowed < ':'
        union all select min(DateAcquired) from Toys
            where DateAcquired >= '1900-01-01' and DateAcquired < ':'
        union all select max(DateAcquired) from Toys
            where DateAcquired >= '1900-01-01' and DateAcquired < ':'
        union all select min(DateWrittenOff) from Toys
            where DateWrittenOff >= '1900-01-01' and DateWrittenOff < ':'
        union all select max(DateWrittenOff) from Toys
            where DateWrittenOff >= '1900-01-01' and DateWrittenOff < ':'
        union all select min(Joined) from Members where Joined >= '1900-01-01' and Joined < ':'
        union all select max(Joined) from Members where Joined >= '1900-01-01' and Joined < ':'
        union all select min(DateLeft) from Members where DateLeft >= '1900-01-01' and DateLeft < ':'
        union all select max(DateLeft) from Members where DateLeft >= '1900-01-01' and DateLeft < ':'
    )
),
Span(Year, LastYear) as (
    select cast(substr(First, 1, 4) as integer), cast(substr(Last, 1, 4) as integer)
    from Bounds where First is not null
    union all select Year + 1, LastYear from Span where Year < LastYear
),
Years(Year, Next) as (
    select printf('%04d', Year), printf('%04d', Year + 1) from Span
)
select Year from Years
where exists (select 1 from History where Borrowed >= Year and Borrowed < Next)
   or exists (select 1 from History where Returned >= Year and Returned < Next)
   or exists (select 1 from ToyLoan where Borrowed >= Year and Borrowed < Next)
   or exists (select 1 from Toys where DateAcquired >= Year and DateAcquired < Next)
   or exists (select 1 from Toys where DateWrittenOff >= Year and DateWrittenOff < Next)
   or exists (select 1 from Members where Joined >= Year and Joined < Next)
   or exists (select 1 from Members where DateLeft >= Year and DateLeft < Next)
order by 1
