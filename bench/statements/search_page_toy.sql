-- A toy number typed in the search box of a page's header (searchWords): the search page
-- (TSearchAction) lists the toy (searchtoy.sql).
select 'T' as Kind, Oid, UserToyNum, NumTimesBorrowed as MemNum, Name, DateAcquired as itemDate
from Toys
where ToyNum = :toyNum;
