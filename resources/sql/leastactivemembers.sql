-- The 100 members with the fewest loans under their number (0 for none), fewest first; of
-- members with as many, the earliest to join first. Each member's loans are counted in the
-- index of History by member.
select MemNum, Name, NumBorrowed, Joined
from (select Members.MemNum, Members.Name, Members.Joined,
             (select count(*) from History where History.MemNum = Members.MemNum)
                 as NumBorrowed
      from Members) as Counted
order by NumBorrowed, Joined, MemNum
limit 100
