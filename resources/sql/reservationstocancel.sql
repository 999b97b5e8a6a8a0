-- The reservations that no longer hold: ended before :today (an ISO date), or their toy is
-- gone or written off, or their member is gone or has left (DateLeft after :currentCutOff);
-- by toy.
select Reservation.Oid, Reservation.stockItem, Reservation.memberNumber
from Reservation
where Reservation.reservedTo < :today
   or not exists (select 1 from Toys
                  where Toys.ToyNum = Reservation.stockItem and coalesce(Toys.WrittenOff, 0) = 0)
   or not exists (select 1 from Members
                  where Members.MemNum = Reservation.memberNumber
                    and Members.DateLeft <= :currentCutOff)
order by Reservation.stockItem
