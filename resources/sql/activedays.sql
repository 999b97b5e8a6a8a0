-- Every day from :lowerDate to :upperDate (ISO dates, both included) on which a loan went out
-- or came back, a toy was bought or written off, or a member joined or left; ascending. Only
-- the day part of each value counts, so a value with a time of day still falls on its day
-- (it sorts before the upper date followed by "~"). Each date is searched in its own index over
-- the period asked for, never by reading the whole table.
select substr(Borrowed, 1, 10) as Day from History
    where Borrowed >= :lowerDate and Borrowed < :upperDate || '~'
union select substr(Returned, 1, 10) from History
    where Returned >= :lowerDate and Returned < :upperDate || '~'
union select substr(Borrowed, 1, 10) from ToyLoan
    where Borrowed >= :lowerDate and Borrowed < :upperDate || '~'
union select substr(DateAcquired, 1, 10) from Toys
    where DateAcquired >= :lowerDate and DateAcquired < :upperDate || '~'
union select substr(DateWrittenOff, 1, 10) from Toys
    where DateWrittenOff >= :lowerDate and DateWrittenOff < :upperDate || '~'
union select substr(Joined, 1, 10) from Members
    where Joined >= :lowerDate and Joined < :upperDate || '~'
union select substr(DateLeft, 1, 10) from Members
    where DateLeft >= :lowerDate and DateLeft < :upperDate || '~'
order by Day
