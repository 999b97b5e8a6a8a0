-- The visits of a period to one branch or to all. Parameters: the first day, the day after the
-- last, a branch code or NULL for all (Base also takes visits recorded without a branch).
with Chosen (FirstDay, DayAfter, Branch) as (select ?, ?, ?)
select Visit.VisitDate, Visit.MemNum
from Chosen, Visit
where Visit.VisitDate >= Chosen.FirstDay and Visit.VisitDate < Chosen.DayAfter
  and (Chosen.Branch is null or Visit.Branch = Chosen.Branch
       or (Chosen.Branch = 'Base' and coalesce(Visit.Branch, '') = ''))
order by Visit.VisitDate, Visit.MemNum
