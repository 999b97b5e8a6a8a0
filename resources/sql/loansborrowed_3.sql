-- As loansborrowed_2, for the toys of branch ?3 (for Base also the toys with no branch).
select ToyLoan.ToyNum, Toys.UserToyNum, Toys.Name as ToyName, ToyLoan.Borrowed, ToyLoan.DueBack,
       ToyLoan.MemNum, Members.Name as MemberName, Toys.HireCharge, Toys.Oid as Oid, Toys.Branch,
       Toys.HireChargeCur, Members.MemNum is not null as MemberFound
from ToyLoan
left outer join Toys on Toys.ToyNum = ToyLoan.ToyNum
left outer join Members on Members.MemNum = ToyLoan.MemNum
where ToyLoan.Borrowed >= ?1 and ToyLoan.Borrowed < ?2 and coalesce(nullif(Toys.Branch, ''), 'Base') = ?3
order by ToyLoan.Borrowed, ToyLoan.MemNum, ToyLoan.ToyNum
