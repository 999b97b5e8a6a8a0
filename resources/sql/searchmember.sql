-- The member with the number :searchPattern (decimal text), as the search lists it.
select 'M' as Kind, Oid, Title as UserToyNum, MemNum, Name, Joined as itemDate
from Members
where MemNum = cast(:searchPattern as integer)
