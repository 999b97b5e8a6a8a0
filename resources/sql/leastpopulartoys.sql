-- The 100 toys in stock (not written off) lent least often under their number (0 for never),
-- fewest first; of toys lent as often, the earliest acquired first, then by number. Each toy's
-- loans are counted in the index of History by toy.
select UserToyNum, Name, NumBorrowed, DateAcquired, WrittenOff
from (select Toys.ToyNum, Toys.UserToyNum, Toys.Name, Toys.DateAcquired, Toys.WrittenOff,
             (select count(*) from History where History.ToyNum = Toys.ToyNum) as NumBorrowed
      from Toys
      where coalesce(Toys.WrittenOff, 0) = 0) as Counted
order by NumBorrowed, DateAcquired, ToyNum
limit 100
