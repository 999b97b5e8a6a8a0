-- The reservations that another member than ?4 holds on the toy ?1 (stored number) over a period
-- that meets ?2 to ?3 (ISO dates, both included); the first one first.
select Oid
from Reservation
where stockItem = ?1 and ?2 <= reservedTo and ?3 >= reservedFrom and memberNumber <> ?4
order by reservedFrom, Oid
