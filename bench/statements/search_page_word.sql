-- A word typed in the search box of a page's header (searchWords): the search page
-- (TSearchAction) lists the toys and members whose names hold it (searchwords.sql). The program
-- compares with fold(), its own lower case that knows every script; the sqlite3 program has
-- lower() only, which is the same for these plain names.
select 'T' as Kind, Oid, UserToyNum, NumTimesBorrowed as MemNum, Name, DateAcquired as itemDate
from Toys
where lower(coalesce(Name, '')) like :pattern escape '\'
union all
select 'M', Oid, Title, MemNum, Name, Joined
from Members
where lower(coalesce(Title, '') || ' ' || coalesce(FirstName, '') || ' ' || coalesce(LastName, ''))
          like :pattern escape '\'
   or lower(coalesce(Name, '')) like :pattern escape '\'
order by itemDate, Kind, UserToyNum;
