-- Every loan, the soonest due first: the columns every loan list reads, with the toy's hire
-- charge currency and whether the member's row exists; Found counts the loans of the list, so
-- that a list that shows only its first rows reads no more than those.
select ToyLoan.ToyNum, Toys.UserToyNum, Toys.Name as ToyName, ToyLoan.Borrowed, ToyLoan.DueBack,
       ToyLoan.MemNum, Members.Name as MemberName, Toys.HireCharge, Toys.Oid as Oid, Toys.Branch,
       Toys.HireChargeCur, Members.MemNum is not null as MemberFound,
       (select count(*) from ToyLoan) as Found
from ToyLoan
left outer join Toys on Toys.ToyNum = ToyLoan.ToyNum
left outer join Members on Members.MemNum = ToyLoan.MemNum
order by ToyLoan.DueBack, ToyLoan.ToyNum
