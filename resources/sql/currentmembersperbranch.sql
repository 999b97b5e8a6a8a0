-- Per branch, the members who have not left (DateLeft on or before the cut-off given). A missing
-- branch counts as an empty one.
select coalesce(Branch, '') as Branch, count(*) as NumMembers
from Members
where DateLeft <= ?
group by coalesce(Branch, '')
