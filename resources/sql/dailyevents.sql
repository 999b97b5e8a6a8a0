-- The toys bought and the members who joined from :dateFrom to :dateTo (ISO dates, both
-- included, whatever the time of day), by date. Kind "T" rows carry the toy number and the
-- times borrowed; kind "M" rows the title and the member number.
select 'T' as Kind, Oid, UserToyNum, NumTimesBorrowed as MemNum, Name, DateAcquired as itemDate
from Toys
where substr(DateAcquired, 1, 10) >= :dateFrom and substr(DateAcquired, 1, 10) <= :dateTo
union all
select 'M', Oid, Title, MemNum, Name, Joined
from Members
where substr(Joined, 1, 10) >= :dateFrom and substr(Joined, 1, 10) <= :dateTo
order by itemDate, Kind, UserToyNum
