-- The toy with the stored number :searchPattern, as the search lists it.
select 'T' as Kind, Oid, UserToyNum, NumTimesBorrowed as MemNum, Name, DateAcquired as itemDate
from Toys
where ToyNum = :searchPattern
