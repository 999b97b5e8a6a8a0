-- Every day from :lowerDate to :upperDate (ISO dates, both included) on which a loan went out
-- or came back, a toy was bought or written off, or a member joined or left; ascending. Only
-- the day part of each value counts, so a value with a time of day still falls on its day
-- (it sorts before the day followed by "~"). Each day of the period is looked up in the index of
-- each date until one has it, so a year costs a few searches per day however long the history.
with recursive Days(Day) as (
    select date(:lowerDate) where date(:lowerDate) <= date(:upperDate)
    union all select date(Day, '+1 day') from Days where Day < date(:upperDate)
)
select Day from Days
where exists (select 1 from History where Borrowed >= Day and Borrowed < Day || '~')
   or exists (select 1 from History where Returned >= Day and Returned < Day || '~')
   or exists (select 1 from ToyLoan where Borrowed >= Day and Borrowed < Day || '~')
   or exists (select 1 from Toys where DateAcquired >= Day and DateAcquired < Day || '~')
   or exists (select 1 from Toys where DateWrittenOff >= Day and DateWrittenOff < Day || '~')
   or exists (select 1 from Members where Joined >= Day and Joined < Day || '~')
   or exists (select 1 from Members where DateLeft >= Day and DateLeft < Day || '~')
order by Day
