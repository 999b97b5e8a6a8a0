-- The first day a loan in the history was borrowed, leaving out the zero date and other days
-- before 1900; NULL when there is none.
select min(Borrowed) from History where Borrowed >= '1900-01-01'
