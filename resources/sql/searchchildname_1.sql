-- The children whose name, in lower case (fold), is like the pattern (its % and _ escaped by a backslash
-- where they are meant literally), with the name of their member or '' when there is none.
select Children.Oid, Children.Name, Children.MemNum, Children.Sex,
       coalesce(Members.Name, '') as Guardian
from Children
left outer join Members on Members.MemNum = Children.MemNum
where fold(Children.Name) like ? escape '\'
order by Children.Name
