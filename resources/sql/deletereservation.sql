-- Cancels the reservation ?1 (its Oid).
delete from Reservation where Oid = ?1
