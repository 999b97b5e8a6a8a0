-- How many different children belong to the members who visited in the period and at the
-- branch of the visit list (the parameters of the visit list).
with Chosen (FirstDay, DayAfter, Branch) as (select ?, ?, ?)
select count(distinct Children.Oid)
from Chosen, Visit
join Children on Children.MemNum = Visit.MemNum
where Visit.VisitDate >= Chosen.FirstDay and Visit.VisitDate < Chosen.DayAfter
  and (Chosen.Branch is null or Visit.Branch = Chosen.Branch
       or (Chosen.Branch = 'Base' and coalesce(Visit.Branch, '') = ''))
