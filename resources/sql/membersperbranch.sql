-- Per branch, the members; a member without a branch counts under Base.
select case when coalesce(trim(Branch), '') = '' then 'Base' else Branch end as Branch,
       count(*) as NumMembers
from Members
group by case when coalesce(trim(Branch), '') = '' then 'Base' else Branch end
order by 1
