-- The years that hold an active day (as the calendar marks them: a loan went out or came back,
-- a toy was bought or written off, a member joined or left); each once, ascending. Zero dates
-- (no date) are left out.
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
order by 1
