-- The members whose name, first name, last name and organisation, joined and in lower case
-- (fold), are like the pattern (its % and _ escaped by a backslash where they are meant
-- literally), in member-number order. The matches are sorted after they are found (+MemNum),
-- rather than every member being read in the order of the member-number index.
select Oid, MemNum, Name, Branch, DateLeft
from Members
where fold(coalesce(Name, '') || ' ' || coalesce(FirstName, '') || ' ' ||
           coalesce(LastName, '') || ' ' || coalesce(Organisation, '')) like ? escape '\'
order by +MemNum
