-- The numbers of the members who have not left (DateLeft on or before the cut-off given).
select MemNum
from Members
where DateLeft <= ?
order by MemNum
