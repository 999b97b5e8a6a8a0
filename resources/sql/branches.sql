-- The branches for the program's list of branches, in code order.
select Oid, Code, Name from Branch order by Code
