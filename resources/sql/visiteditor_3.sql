-- The members of a branch for the visits of one day (from the day to before the day after):
-- each member's visit that day, at whatever branch it was recorded (a member has one a day),
-- and whether the member borrowed a toy that day, still out or already back. Parameters: the
-- day, the day after, a branch code or NULL for every member (Base also takes members without
-- a branch).
with Chosen (FirstDay, DayAfter, Branch) as (select ?, ?, ?)
select Members.MemNum, Members.Name, Members.Branch,
       (select Visit.Oid from Visit
        where Visit.MemNum = Members.MemNum
          and Visit.VisitDate >= Chosen.FirstDay and Visit.VisitDate < Chosen.DayAfter
        limit 1) as VisitOid,
       (exists (select 1 from ToyLoan
                where ToyLoan.MemNum = Members.MemNum
                  and ToyLoan.Borrowed >= Chosen.FirstDay and ToyLoan.Borrowed < Chosen.DayAfter)
        or exists (select 1 from History
                   where History.MemNum = Members.MemNum
                     and History.Borrowed >= Chosen.FirstDay
                     and History.Borrowed < Chosen.DayAfter)) as BorrowedThatDay
from Chosen, Members
where Chosen.Branch is null or Members.Branch = Chosen.Branch
   or (Chosen.Branch = 'Base' and coalesce(Members.Branch, '') = '')
order by Members.MemNum
