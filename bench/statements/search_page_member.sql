-- A member number typed in the search box of a page's header (searchWords): the search page
-- (TSearchAction) lists the member (searchmember.sql).
select 'M' as Kind, Oid, Title as UserToyNum, MemNum, Name, Joined as itemDate
from Members
where MemNum = cast(:memNum as integer);
