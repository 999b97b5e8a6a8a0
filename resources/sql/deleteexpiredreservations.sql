-- Deletes the reservations that ReservationsToCancel lists, with the same parameters.
delete from Reservation
where Reservation.reservedTo < :today
   or not exists (select 1 from Toys
                  where Toys.ToyNum = Reservation.stockItem and coalesce(Toys.WrittenOff, 0) = 0)
   or not exists (select 1 from Members
                  where Members.MemNum = Reservation.memberNumber
                    and Members.DateLeft <= :currentCutOff)
