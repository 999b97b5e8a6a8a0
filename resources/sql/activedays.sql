-- Every day from :lowerDate to :upperDate (ISO dates, both included) on which a loan went out
-- or came back, a toy was bought or written off, or a member joined or left; ascending. Only
-- the day part of each value counts, so a value with a time of day still falls on its day.
select Day from (
    select substr(Borrowed, 1, 10) as Day from History
    union select substr(Returned, 1, 10) from History
    union select substr(Borrowed, 1, 10) from ToyLoan
    union select substr(DateAcquired, 1, 10) from Toys
    union select substr(DateWrittenOff, 1, 10) from Toys
    union select substr(Joined, 1, 10) from Members
    union select substr(DateLeft, 1, 10) from Members
) Days
where Day >= :lowerDate and Day <= :upperDate
order by Day
