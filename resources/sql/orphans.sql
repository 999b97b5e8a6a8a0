-- The children whose member number belongs to no member.
select Children.Oid, Children.Name, Children.MemNum, Children.Sex, '(unknown)' as Guardian
from Children
where not exists (select 1 from Members where Members.MemNum = Children.MemNum)
order by Children.Name
