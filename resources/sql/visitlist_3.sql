-- The visits from the first day to before the day after the last, by day and member, with the
-- member's name and number of children. Parameters: the first day, the day after the last, a
-- branch code or NULL for all (Base also takes visits recorded without a branch).
with Chosen (FirstDay, DayAfter, Branch) as (select ?, ?, ?)
select Visit.Oid, Visit.VisitDate, Visit.MemNum, Visit.Branch, Members.Name,
       (select count(*) from Children where Children.MemNum = Visit.MemNum) as Children
from Chosen, Visit
left outer join Members on Members.MemNum = Visit.MemNum
where Visit.VisitDate >= Chosen.FirstDay and Visit.VisitDate < Chosen.DayAfter
  and (Chosen.Branch is null or Visit.Branch = Chosen.Branch
       or (Chosen.Branch = 'Base' and coalesce(Visit.Branch, '') = ''))
order by Visit.VisitDate, Visit.MemNum
