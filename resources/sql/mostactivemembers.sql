-- The 100 members with the most loans since they joined, most first; of members with as many,
-- the latest to join first. Loans borrowed before the day a member joined were made by an
-- earlier holder of the number and are left out. Each member's loans are counted once, in the
-- index of History by member and day borrowed.
with Counted as materialized (
    select Members.MemNum, Members.Name, Members.Joined,
           (select count(*) from History
            where History.MemNum = Members.MemNum and History.Borrowed >= Members.Joined)
               as NumBorrowed
    from Members
)
select MemNum, Name, NumBorrowed, Joined
from Counted
where NumBorrowed > 0
order by NumBorrowed desc, Joined desc, MemNum
limit 100
