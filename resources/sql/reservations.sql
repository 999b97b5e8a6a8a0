-- Every reservation with its toy's name and its member's name, each found through the
-- unique index of its number (NULL when the toy or member is gone); by start date.
select Reservation.Oid as oid, Reservation.stockItem, Toys.Name as stockName,
       Toys.Oid as toyOid, Toys.WrittenOff, Reservation.memberNumber, Members.Name as memberName,
       Members.Oid as memberOid, Members.DateLeft as dateLeft, Reservation.reservedFrom,
       Reservation.reservedTo,
       cast(julianday(substr(Reservation.reservedTo, 1, 10)) -
            julianday(substr(Reservation.reservedFrom, 1, 10)) as integer) as duration
from Reservation
left outer join Toys on Toys.ToyNum = Reservation.stockItem
left outer join Members on Members.MemNum = Reservation.memberNumber
order by Reservation.reservedFrom, Reservation.memberNumber, Reservation.stockItem,
         Reservation.Oid
