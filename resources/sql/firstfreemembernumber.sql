-- The smallest member number, from the first value (given twice) up to the last, that no member
-- has: either the first value itself or one more than a number in use.
select min(Candidate) from (
    select ? as Candidate
    union all
    select MemNum + 1 as Candidate from Members where MemNum >= ?
) as Candidates
where Candidate <= ?
  and not exists (select 1 from Members where Members.MemNum = Candidates.Candidate)
