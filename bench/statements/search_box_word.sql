-- A word typed in the search box (SearchText): the toys, members and children whose names hold
-- it (TSearchUI). The program compares with fold(), its own lower case that knows every script;
-- the sqlite3 program has lower() only, which is the same for these plain names.
-- Toys (searchtoyname_1.sql).
select Oid, ToyNum, Name, WrittenOff
from Toys
where lower(Name) like :pattern escape '\'
order by ToyNum;
-- Members (membersearch_1.sql).
select Oid, MemNum, Name, Branch, DateLeft
from Members
where lower(coalesce(Name, '') || ' ' || coalesce(FirstName, '') || ' ' ||
           coalesce(LastName, '') || ' ' || coalesce(Organisation, '')) like :pattern escape '\'
order by MemNum;
-- Children (searchchildname_1.sql).
select Children.Oid, Children.Name, Children.MemNum, Children.Sex,
       coalesce(Members.Name, '') as Guardian
from Children
left outer join Members on Members.MemNum = Children.MemNum
where lower(Children.Name) like :pattern escape '\'
order by Children.Name;
