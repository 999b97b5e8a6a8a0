-- Writes every column of the reservation :FOid.
update Reservation
set SaveTimeStamp = :FSaveTimeStamp, SavedByUser = :FSavedByUser, stockItem = :FstockItem,
    memberNumber = :FmemberNumber, reservedFrom = substr(:FreservedFrom, 1, 10),
    reservedTo = substr(:FreservedTo, 1, 10)
where Oid = :FOid
