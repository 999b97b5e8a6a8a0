-- One new reservation. Its days are kept as dates without a time, as every statement on the
-- table compares them.
insert into Reservation (Oid, SaveTimeStamp, SavedByUser, stockItem, memberNumber, reservedFrom,
                         reservedTo)
values (:FOid, :FSaveTimeStamp, :FSavedByUser, :FstockItem, :FmemberNumber,
        substr(:FreservedFrom, 1, 10), substr(:FreservedTo, 1, 10))
