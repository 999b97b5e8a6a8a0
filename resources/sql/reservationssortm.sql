-- The reservation list by member number, then start date, then toy.
select Reservation.Oid as oid, Reservation.stockItem, Toys.Name as stockName,
       Toys.Oid as toyOid, Toys.WrittenOff, Reservation.memberNumber, Members.Name as memberName,
       Members.Oid as memberOid, Members.DateLeft as dateLeft, Reservation.reservedFrom,
       Reservation.reservedTo,
       cast(julianday(substr(Reservation.reservedTo, 1, 10)) -
            julianday(substr(Reservation.reservedFrom, 1, 10)) as integer) as duration
from Reservation
left outer join Toys on Toys.ToyNum = Reservation.stockItem
left outer join Members on Members.MemNum = Reservation.memberNumber
order by Reservation.memberNumber, Reservation.reservedFrom, Reservation.stockItem,
         Reservation.Oid
