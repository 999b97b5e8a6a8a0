-- The toys whose name and the members whose name (title, first name and last name, or the name
-- shown for them) is like :searchPattern, an upper-cased LIKE pattern whose % and _ are escaped
-- by a backslash where they are meant literally; by date.
select 'T' as Kind, Oid, UserToyNum, NumTimesBorrowed as MemNum, Name, DateAcquired as itemDate
from Toys
where upper(coalesce(Name, '')) like :searchPattern escape '\'
union all
select 'M', Oid, Title, MemNum, Name, Joined
from Members
where upper(coalesce(Title, '') || ' ' || coalesce(FirstName, '') || ' ' || coalesce(LastName, ''))
          like :searchPattern escape '\'
   or upper(coalesce(Name, '')) like :searchPattern escape '\'
order by itemDate, Kind, UserToyNum
