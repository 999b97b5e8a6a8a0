-- The children of one member.
select Oid, Name, DateOfBirth, Notes, Sex from Children where MemNum = ? order by DateOfBirth, Name
