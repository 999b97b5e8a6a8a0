-- The 500 toys in stock (not written off) lent most often since they were acquired, most
-- first; of toys lent as often, the latest acquired first. Loans of an earlier toy with the
-- same number, borrowed before this one was acquired, are left out. Each toy's loans are
-- counted once, in the index of History by toy and day borrowed.
with Counted as materialized (
    select Toys.ToyNum, Toys.UserToyNum, Toys.Name, Toys.DateAcquired, Toys.WrittenOff,
           (select count(*) from History
            where History.ToyNum = Toys.ToyNum and History.Borrowed >= Toys.DateAcquired)
               as NumBorrowed
    from Toys
    where coalesce(Toys.WrittenOff, 0) = 0
)
select UserToyNum, Name, NumBorrowed, DateAcquired, WrittenOff
from Counted
where NumBorrowed > 0
order by NumBorrowed desc, DateAcquired desc, ToyNum
limit 500
