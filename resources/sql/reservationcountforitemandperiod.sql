-- The reservations of the toy :toy (stored number) whose days meet :dateFrom to :dateTo (ISO
-- dates, every bound included): either end of the period lies in the reservation, or either
-- end of the reservation lies in the period.
select count(*)
from Reservation
where stockItem = :toy
  and ((:dateFrom >= reservedFrom and :dateFrom <= reservedTo)
    or (:dateTo >= reservedFrom and :dateTo <= reservedTo)
    or (reservedFrom >= :dateFrom and reservedFrom <= :dateTo)
    or (reservedTo >= :dateFrom and reservedTo <= :dateTo))
