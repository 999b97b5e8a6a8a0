-- The toys bought and the members who joined from :dateFrom to :dateTo (ISO dates, both
-- included, whatever the time of day: a value with a time sorts before the last date followed
-- by "~"), by date. Kind "T" rows carry the toy number and the times borrowed; kind "M" rows
-- the title and the member number. Each date is searched in its index over the period only.
select 'T' as Kind, Oid, UserToyNum, NumTimesBorrowed as MemNum, Name, DateAcquired as itemDate
from Toys
where DateAcquired >= :dateFrom and DateAcquired < :dateTo || '~'
union all
select 'M', Oid, Title, MemNum, Name, Joined
from Members
where Joined >= :dateFrom and Joined < :dateTo || '~'
order by itemDate, Kind, UserToyNum
