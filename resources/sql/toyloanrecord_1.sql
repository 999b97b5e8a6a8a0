-- The loan of the toy with the stored number ?1, if it is out.
select ToyLoan.ToyNum, Toys.UserToyNum, Toys.Name as ToyName, ToyLoan.Borrowed, ToyLoan.DueBack,
       ToyLoan.MemNum, Members.Name as MemberName, Toys.HireCharge, Toys.Oid as Oid, Toys.Branch,
       Toys.HireChargeCur, Members.MemNum is not null as MemberFound
from ToyLoan
left outer join Toys on Toys.ToyNum = ToyLoan.ToyNum
left outer join Members on Members.MemNum = ToyLoan.MemNum
where ToyLoan.ToyNum = ?1
order by ToyLoan.Borrowed, ToyLoan.MemNum, ToyLoan.ToyNum
