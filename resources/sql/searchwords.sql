-- The toys whose name and the members whose name (title, first name and last name, or the name
-- shown for them), in lower case (fold), is like :searchPattern, whose % and _ are escaped by a
-- backslash where they are meant literally; by date. The dates are taken as values (+), so that
-- the matches are sorted after they are found rather than every row being read in the order of a
-- date index.
select 'T' as Kind, Oid, UserToyNum, NumTimesBorrowed as MemNum, Name, +DateAcquired as itemDate
from Toys
where fold(coalesce(Name, '')) like :searchPattern escape '\'
union all
select 'M', Oid, Title, MemNum, Name, +Joined
from Members
where fold(coalesce(Title, '') || ' ' || coalesce(FirstName, '') || ' ' || coalesce(LastName, ''))
          like :searchPattern escape '\'
   or fold(coalesce(Name, '')) like :searchPattern escape '\'
order by itemDate, Kind, UserToyNum
