-- The loans due before ?1 (today, an ISO date; a due date with a time of day counts on its
-- day), by member and toy. They are read in that order from the member and toy index, which
-- holds the whole loan, so a list that shows only its first rows stops there; Found counts them
-- all through the due-date index.
select ToyLoan.ToyNum, Toys.UserToyNum, Toys.Name as ToyName, ToyLoan.Borrowed, ToyLoan.DueBack,
       ToyLoan.MemNum, Members.Name as MemberName, Toys.HireCharge, Toys.Oid as Oid, Toys.Branch,
       Toys.HireChargeCur, Members.MemNum is not null as MemberFound,
       (select count(*) from ToyLoan where DueBack < ?1) as Found
from ToyLoan
left outer join Toys on Toys.ToyNum = ToyLoan.ToyNum
left outer join Members on Members.MemNum = ToyLoan.MemNum
where ToyLoan.DueBack < ?1
order by ToyLoan.MemNum, ToyLoan.ToyNum
